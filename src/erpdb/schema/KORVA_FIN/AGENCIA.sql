-- Bank agencies with their tax number and state.
CREATE TABLE KORVA_FIN.AGENCIA (
  ID_AGENCIA   NUMBER NOT NULL PRIMARY KEY,
  CODIGO_BANCO NUMBER,
  NUMERO       VARCHAR2(10),
  CNPJ         VARCHAR2(20),
  UF           VARCHAR2(2)
);
