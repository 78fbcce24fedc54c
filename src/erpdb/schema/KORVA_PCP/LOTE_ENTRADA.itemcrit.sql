-- A box in the cold store: its product, pallet and address, its dates,
-- whether it was shipped or cancelled, and its units (products moved by
-- quantity).
ALTER TABLE KORVA_PCP.LOTE_ENTRADA ADD (
  SEQUENCIAL_PRODUTO        NUMBER,
  ID_PALLET                 NUMBER,
  ID_ENDERECO_ALMOXARIFADO  NUMBER,
  DATA_PRODUCAO             DATE,
  DATA_ETIQUETA             DATE,
  DATA_IMPRESSA             DATE,
  DATA_VALIDADE             DATE,
  EXPEDIDO                  NUMBER(1),
  CANCELADO                 NUMBER(1),
  QUANTIDADE                NUMBER(15,4)
);
