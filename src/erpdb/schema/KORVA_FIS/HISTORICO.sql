-- Accounting histories (standard entry texts), by their typed code.
CREATE TABLE KORVA_FIS.HISTORICO (
  ID_HISTORICO      NUMBER NOT NULL PRIMARY KEY,
  CODIGO_HISTORICO  NUMBER,
  DESCRICAO         VARCHAR2(100)
);
