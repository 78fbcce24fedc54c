-- The loading list a product reception came with.
ALTER TABLE KORVA_VEN.RECEPCAO_PRODUTO ADD (
  NUMERO_ROMANEIO  NUMBER
);
