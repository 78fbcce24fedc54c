-- The chart of accounts: CONTA is the commitment code of the account,
-- CODIGO_CONTA_CONTABIL_PAI the account it sits under.
CREATE TABLE KORVA_FIS.CONTA_CONTABIL (
  CODIGO_CONTA_CONTABIL      NUMBER NOT NULL PRIMARY KEY,
  CONTA                      NUMBER,
  DESCRICAO                  VARCHAR2(100),
  CODIGO_EMPRESA             NUMBER,
  POSSUI_CENTRO_CUSTO        NUMBER(1),
  POSSUI_OBJETO_CUSTO        NUMBER(1),
  CODIGO_CONTA_CONTABIL_PAI  NUMBER
);
