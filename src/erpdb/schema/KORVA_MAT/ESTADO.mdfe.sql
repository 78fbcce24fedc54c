-- The state's offset from UTC as the manifest events take it ("-03:00").
ALTER TABLE KORVA_MAT.ESTADO ADD (
  FUSO  VARCHAR2(6)
);
