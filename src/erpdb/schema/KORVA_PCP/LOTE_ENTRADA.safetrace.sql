-- What a packed box is traced by: the order item it went out under, the
-- production table that made it, the received item it came from and the
-- slaughter date of its raw material.
ALTER TABLE KORVA_PCP.LOTE_ENTRADA ADD (
  ID_ITEM_PEDIDO_LOTE       NUMBER,
  ID_TABELA_PCP             NUMBER,
  ID_ITEM_RECEPCAO_PRODUTO  NUMBER,
  DATA_ABATE                DATE
);
