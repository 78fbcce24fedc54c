-- The INSS payment codes a tax-slip modality is paid under.
CREATE TABLE KORVA_RH.PARAMETRO_PAGAMENTO_INSS (
  ID_PARAMETRO_PAGAMENTO_INSS  NUMBER NOT NULL PRIMARY KEY,
  CODIGO                       VARCHAR2(10),
  DESCRICAO                    VARCHAR2(400)
);
