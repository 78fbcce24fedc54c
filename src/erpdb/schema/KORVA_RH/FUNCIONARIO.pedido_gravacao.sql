-- The right to hand listed orders to the loading-list screens.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  PERMITE_GERAR_ROM_TELA_PEDIDO  NUMBER(1)
);
