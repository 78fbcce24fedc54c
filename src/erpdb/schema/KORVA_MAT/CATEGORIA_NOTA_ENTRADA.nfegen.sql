-- The EFD document model an inbound category's notes are issued as.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  ID_MODELO_DOCUMENTO_EFD  NUMBER
);
