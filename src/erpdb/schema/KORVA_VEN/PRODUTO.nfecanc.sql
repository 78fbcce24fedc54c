-- A product billed by composition on the loading list.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  ROMANEIO_COMPOSICAO  NUMBER(1)
);
