-- The account a material group's stock expenses go to.
ALTER TABLE KORVA_MAT.GRUPO_CONTA_CONTABIL ADD (
  CONTA_DESPESA_ESTOQUE  NUMBER
);
