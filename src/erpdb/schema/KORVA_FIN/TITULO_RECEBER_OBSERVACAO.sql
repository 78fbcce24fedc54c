-- Notes of a receivable title, four texts a row: the invoices a title
-- gathers (OBSERVACAO2), the observation lines of a duplicata.
CREATE TABLE KORVA_FIN.TITULO_RECEBER_OBSERVACAO (
  ID_TITULO_RECEBER_OBSERVACAO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER     NUMBER NOT NULL,
  OBSERVACAO1                   VARCHAR2(100),
  OBSERVACAO2                   VARCHAR2(100),
  OBSERVACAO3                   VARCHAR2(100),
  OBSERVACAO4                   NUMBER(15,2)
);
