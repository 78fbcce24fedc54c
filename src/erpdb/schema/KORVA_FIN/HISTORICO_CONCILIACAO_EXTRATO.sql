-- Texts that identify lines of a bank's statements and the credit and debit
-- history codes they stand for (FORMA_BUSCA_HIST_BANCARIO 0 exact text,
-- 1 text starting with it), for the statement reconciliation.
CREATE TABLE KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (
  ID_HISTOR_CONCILIACAO_EXTRATO  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_BANCO                   NUMBER,
  HISTORICO_CORRESPONDENTE       VARCHAR2(200) NOT NULL,
  CODIGO_HISTORICO_BANCARIO      NUMBER,
  CODIGO_HISTORICO_BANCARIO_DEB  NUMBER,
  ATUALIZA_EXTRATO               NUMBER(1),
  FORMA_BUSCA_HIST_BANCARIO      NUMBER(1)
);
