-- Net weight of one unit of the product.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  PESO_LIQUIDO  NUMBER
);
