-- The material's unit net and gross weights.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  PESO_LIQUIDO  NUMBER(15,4),
  PESO_BRUTO    NUMBER(15,4)
);
