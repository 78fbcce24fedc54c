-- Bank agencies; an account names its agency, the agency its bank.
CREATE TABLE KORVA_FIN.AGENCIA (
  SEQUENCIAL_AGENCIA  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_BANCO        NUMBER,
  CODIGO_AGENCIA      VARCHAR2(10),
  DIGITO              VARCHAR2(2),
  POSTO_AGENCIA       VARCHAR2(10),
  NOME                VARCHAR2(100)
);
