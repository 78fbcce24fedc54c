-- The tare of one expedition pallet.
ALTER TABLE KORVA_PCP.PARAMETROS ADD (
  TARA_PALLET  NUMBER(15,3)
);
