-- Whether the employee may delete collection instructions of titles.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  PERMITE_EXCLUIR_INSTRUCOES  NUMBER(1)
);
