-- Where a delivery place lies, as the trip-monitoring services place it.
ALTER TABLE KORVA_FIN.LOCAL_ENTREGA ADD (
  LATITUDE   VARCHAR2(20),
  LONGITUDE  VARCHAR2(20)
);
