-- The freight type a freight document of the category takes ("C", "F" or
-- the modality digits), beside its transport modality.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  TIPO_FRETE VARCHAR2(1)
);
