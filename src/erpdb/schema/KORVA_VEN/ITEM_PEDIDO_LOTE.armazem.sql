-- The load whose warehouse reception file created the box.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO_LOTE ADD (
  SEQUENCIAL_ROMANEIO_ARMAZEM  NUMBER
);
