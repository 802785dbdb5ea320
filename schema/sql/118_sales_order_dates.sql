-- What the changes of sales-order delivery dates read beyond the deliveries of an item:
-- the quantity of each instalment already paid. An instalment paid in full
-- (APEPC_QTD_PAGA not below APEPC_QTD_PEDIDA) keeps its expected date.
ALTER TABLE VNDAPEPC ADD COLUMN APEPC_QTD_PAGA REAL(18,3) NOT NULL DEFAULT 0;
