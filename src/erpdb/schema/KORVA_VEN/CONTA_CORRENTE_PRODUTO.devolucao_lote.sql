-- The lot a product-account entry belongs to, as the return invoice lists
-- a returned item's lots.
ALTER TABLE KORVA_VEN.CONTA_CORRENTE_PRODUTO ADD (
  NUMERO_LOTE  VARCHAR2(30)
);
