-- 1 marks the material's default unit, whose factor an XML posting keeps.
ALTER TABLE KORVA_MAT.CONVERSAO_UNIDADE ADD (
  UNIDADE_DEFAULT  NUMBER(1)
);
