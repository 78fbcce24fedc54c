-- The product's conservation type.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  ID_TIPO_CONSERVACAO  NUMBER
);
