-- What a goods-reception line weighed and the warehouse its stock entered.
ALTER TABLE KORVA_VEN.ITEM_RECEPCAO_PRODUTO ADD (
  PESO                 NUMBER(15,3),
  CODIGO_ALMOXARIFADO  NUMBER
);
