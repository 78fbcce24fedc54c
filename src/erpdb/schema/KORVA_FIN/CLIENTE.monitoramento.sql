-- Where a customer lies, as the trip-monitoring services place it.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  LATITUDE   VARCHAR2(20),
  LONGITUDE  VARCHAR2(20)
);
