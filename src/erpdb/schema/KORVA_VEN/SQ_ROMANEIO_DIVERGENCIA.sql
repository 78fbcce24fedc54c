-- Keys of the divergences of warehouse reception files.
CREATE SEQUENCE KORVA_VEN.SQ_ROMANEIO_DIVERGENCIA START WITH 1 INCREMENT BY 1;
