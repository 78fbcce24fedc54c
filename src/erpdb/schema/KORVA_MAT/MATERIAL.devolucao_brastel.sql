-- The family a material is classified in.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  CODIGO_FAMILIA  NUMBER
);
