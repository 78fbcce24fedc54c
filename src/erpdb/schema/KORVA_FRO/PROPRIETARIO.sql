-- Owners of fleet vehicles; the owner of a hired truck is its carrier.
CREATE TABLE KORVA_FRO.PROPRIETARIO (
  CODIGO_PROPRIETARIO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO            VARCHAR2(100),
  CNPJ_CPF             VARCHAR2(20),
  ID_INTEGRACAO_RAVEX  VARCHAR2(40)
);
