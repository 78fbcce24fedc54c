-- Whether the material's IPI enters the ICMS base (1), copied to each
-- item posted.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  DESTACA_IPI_BASE_CALCULO_ICMS    NUMBER(1)
);
