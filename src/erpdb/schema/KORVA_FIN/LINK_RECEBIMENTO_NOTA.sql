-- The bank settlements a promissory note refers to, one row per settlement
-- row and note (the note is a receivable title).
CREATE TABLE KORVA_FIN.LINK_RECEBIMENTO_NOTA (
  ID_RECEBIMENTO_TITULO      NUMBER NOT NULL,
  SEQUENCIAL_TITULO_RECEBER  NUMBER NOT NULL
);
