-- Material groups: the top of the material classification.
CREATE TABLE KORVA_MAT.GRUPO (
  CODIGO_GRUPO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO     VARCHAR2(100)
);
