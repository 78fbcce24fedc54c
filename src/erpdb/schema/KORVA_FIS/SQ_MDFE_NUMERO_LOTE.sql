-- Numbers of the MDF-e batches sent to the tax services.
CREATE SEQUENCE KORVA_FIS.SQ_MDFE_NUMERO_LOTE START WITH 1 INCREMENT BY 1;
