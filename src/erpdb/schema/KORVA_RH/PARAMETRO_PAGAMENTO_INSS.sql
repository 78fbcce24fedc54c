-- The INSS payment codes a tax-slip modality is paid under.
CREATE TABLE KORVA_RH.PARAMETRO_PAGAMENTO_INSS (
  ID_PARAMETRO_PAGAMENTO_INSS  NUMBER NOT NULL PRIMARY KEY,
  CODIGO                       NUMBER,
  DESCRICAO                    VARCHAR2(400)
);
