-- Numbers of the NF-e batches sent to the document-manager server.
CREATE SEQUENCE KORVA_NFE.SQ_NUMERO_LOTE START WITH 1 INCREMENT BY 1;
