-- Numbers of the CT-e batches sent to the document-manager server.
CREATE SEQUENCE KORVA_FIS.SQ_CTE_NUMERO_LOTE START WITH 1 INCREMENT BY 1;
