-- The mail query looks a user's sent mail up by the upper-cased sender and bounds
-- delivered and pending mail by their dates.
CREATE INDEX GRLAEVML_REMETENTE ON GRLAEVML (UPPER(DE));
CREATE INDEX GRLAEVML_ENVIO ON GRLAEVML (DATAENVIO);
