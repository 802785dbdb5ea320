-- Open purchase requisitions: the buyers' names. The requisition header's issuer,
-- requester, buyer and instalment count, the purchase-order line's requisition and
-- the quotation requests come with the requisition register's tables.

-- Buyers (ERP view, kept as a table of the rows it gives).
CREATE TABLE GRLVCMPR (
    COMPRADOR      VARCHAR(2)  COLLATE RTRIM NOT NULL PRIMARY KEY,
    DESC_COMPRADOR VARCHAR(40) NOT NULL DEFAULT ''
);
