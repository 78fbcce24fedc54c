-- The warehouse a goods-reception line was put away in.
ALTER TABLE KORVA_VEN.ITEM_RECEPCAO_PRODUTO ADD (
  ALMOXARIFADO_RECEPCAO  NUMBER
);
