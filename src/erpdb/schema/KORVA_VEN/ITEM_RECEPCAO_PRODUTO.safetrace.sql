-- The slaughter date and plant registration of a received item.
ALTER TABLE KORVA_VEN.ITEM_RECEPCAO_PRODUTO ADD (
  DATA_ABATE  DATE,
  SIF         VARCHAR2(10)
);
