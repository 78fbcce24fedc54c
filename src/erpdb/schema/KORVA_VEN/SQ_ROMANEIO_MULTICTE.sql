-- Keys of the loads at the outside cargo system.
CREATE SEQUENCE KORVA_VEN.SQ_ROMANEIO_MULTICTE START WITH 1 INCREMENT BY 1;
