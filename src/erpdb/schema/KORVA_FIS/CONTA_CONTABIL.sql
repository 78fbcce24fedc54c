-- The chart of accounts per company: CONTA is the account number typed and
-- shown, CODIGO_CONTA_CONTABIL its key; an account naming another as its
-- parent (CODIGO_CONTA_PAI) makes that one a synthetic account.
CREATE TABLE KORVA_FIS.CONTA_CONTABIL (
  CODIGO_CONTA_CONTABIL  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA         NUMBER,
  CONTA                  NUMBER,
  DESCRICAO              VARCHAR2(100),
  CODIGO_CONTA_PAI       NUMBER,
  POSSUI_CENTRO_CUSTO    NUMBER(1)
);
