-- The container's situation ("C" cancelled).
ALTER TABLE KORVA_VEN.CONTAINER ADD (
  SITUACAO  VARCHAR2(1)
);
