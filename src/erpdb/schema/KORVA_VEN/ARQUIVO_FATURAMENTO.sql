-- The customers' billing-file exports: COMANDO names the module's routine
-- that writes a customer's files when its orders are billed.
CREATE TABLE KORVA_VEN.ARQUIVO_FATURAMENTO (
  ID_ARQUIVO_FATURAMENTO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO               VARCHAR2(100),
  COMANDO                 VARCHAR2(100)
);
