-- Containers appear on the load in the order they were registered.
ALTER TABLE KORVA_VEN.CONTAINER ADD (
  DATA_CADASTRO  DATE
);
