-- The family a material group belongs to and the group's name.
ALTER TABLE KORVA_MAT.GRUPO ADD (
  CODIGO_FAMILIA  NUMBER,
  NOME            VARCHAR2(100)
);
