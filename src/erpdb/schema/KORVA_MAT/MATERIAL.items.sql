-- Whether a material's stock moves in batches with a validity date.
ALTER TABLE KORVA_MAT.MATERIAL ADD (
  UTILIZA_LOTE_VALIDADE  VARCHAR2(1)
);
