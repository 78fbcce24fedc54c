-- The material's own unit as the supplier-product link copies it.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6)
);
