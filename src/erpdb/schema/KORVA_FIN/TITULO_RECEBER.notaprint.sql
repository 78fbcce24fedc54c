-- An advance title (1) keeps its number when the note it pays is printed.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  TITULO_ADIANTAMENTO  NUMBER(1)
);
