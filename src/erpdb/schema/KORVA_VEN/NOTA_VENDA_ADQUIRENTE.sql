-- The buyer's sale-note keys recorded for a loading list shipped on the
-- buyer's behalf.
CREATE TABLE KORVA_VEN.NOTA_VENDA_ADQUIRENTE (
  ID_NOTA_VENDA_ADQUIRENTE  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ROMANEIO       NUMBER,
  SEQUENCIAL_PEDIDO         NUMBER
);
