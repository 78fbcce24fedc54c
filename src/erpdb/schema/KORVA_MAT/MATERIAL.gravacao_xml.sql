-- The material's own unit as the supplier-product link copies it, and
-- whether its IPI enters the ICMS base (1), copied to each item posted.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  CODIGO_UNIDADE_MEDIDA            VARCHAR2(6),
  DESTACA_IPI_BASE_CALCULO_ICMS    NUMBER(1)
);
