-- A bank's bar-code types: named layouts of a payable document's bar code;
-- CODIGO_BARRA_PADRAO 1 marks the bank's default (at most one per bank).
CREATE TABLE KORVA_FIN.TIPO_CODBAR (
  ID_TIPO_CODBAR       NUMBER NOT NULL PRIMARY KEY,
  CODIGO_BANCO         NUMBER,
  DESCRICAO            VARCHAR2(100),
  CODIGO_BARRA_PADRAO  NUMBER(1)
);
