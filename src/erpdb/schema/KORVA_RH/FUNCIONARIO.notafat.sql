-- May the employee add, change and delete invoiced notes.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  ALTERAR_NOTA_SAIDA  NUMBER(1) DEFAULT 0
);
