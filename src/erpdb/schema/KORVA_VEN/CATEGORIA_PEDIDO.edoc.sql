-- The category's document model and whether its loading lists need the
-- buyer's sale-note key.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  ID_MODELO_DOCUMENTO_EFD         NUMBER,
  EXIGIR_CHAVE_ADIQUIRENTE_ROMAN  NUMBER(1)
);
