-- The material's group and family (the fleet's fuel is one of them).
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  CODIGO_GRUPO    NUMBER
);
