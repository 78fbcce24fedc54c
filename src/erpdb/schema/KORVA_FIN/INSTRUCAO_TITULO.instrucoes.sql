-- The bank account a species-changing instruction moves the title to.
ALTER TABLE KORVA_FIN.INSTRUCAO_TITULO ADD (
  SEQ_CONTA_CORRENTE  NUMBER
);
