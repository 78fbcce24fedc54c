-- Keys of the orders of a loading list sent to the outside cargo system.
CREATE SEQUENCE KORVA_VEN.SQ_ITEM_MULTICTE START WITH 1 INCREMENT BY 1;
