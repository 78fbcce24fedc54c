-- When the loading list's shipment was closed.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  DATA_FECHAMENTO_REMESSA  DATE
);
