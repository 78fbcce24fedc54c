-- The day a loading list's folder was closed (its settlement).
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  DATA_BAIXA  DATE
);
