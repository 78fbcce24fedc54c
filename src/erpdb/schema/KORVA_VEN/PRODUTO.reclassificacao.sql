-- The warehouse a product is stocked in.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  CODIGO_ALMOXARIFADO  NUMBER
);
